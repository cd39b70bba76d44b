#include "analytics/AnalyticsClients.h"

#include <atomic>

#include <algorithm>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/OrinLog.h"
#include "framework/RunContext.h"

namespace Plume {
namespace {

// The run's clients; they are reached from worker threads too, hence the lock.
struct ClientsRun {
    std::mutex mutex;
    std::vector<std::shared_ptr<IAnalyticsClient>> clients;
    // A full disk fails every event alike: one line when delivery starts failing, not one each.
    std::atomic<bool> failing{false};
};

ClientsRun& RunClients() {
    return Orin::Core::RunContext::Current().Get<ClientsRun>();
}
std::mutex& ClientsMutex() {
    return RunClients().mutex;
}
std::vector<std::shared_ptr<IAnalyticsClient>>& Clients() {
    return RunClients().clients;
}

// A copy, so a client may install or remove clients while it handles a call.
std::vector<std::shared_ptr<IAnalyticsClient>> AnalyticsClientsNow() {
    std::lock_guard lock(ClientsMutex());
    return Clients();
}

}  // namespace

void AnalyticsClients::Install(std::shared_ptr<IAnalyticsClient> client) {
    if (!client) return;
    std::lock_guard lock(ClientsMutex());
    Clients().push_back(std::move(client));
}

void AnalyticsClients::Remove(const IAnalyticsClient& client) {
    std::lock_guard lock(ClientsMutex());
    std::erase_if(Clients(), [&](const auto& installed) { return installed.get() == &client; });
}

void AnalyticsClients::Clear() {
    std::lock_guard lock(ClientsMutex());
    Clients().clear();
}

bool AnalyticsClients::Empty() {
    std::lock_guard lock(ClientsMutex());
    return Clients().empty();
}

void AnalyticsClients::Send(AnalyticsEvent event) {
    std::atomic<bool>& failing = RunClients().failing;
    const std::vector<std::shared_ptr<IAnalyticsClient>> clients = AnalyticsClientsNow();
    if (clients.empty()) return;
    event.time = std::chrono::system_clock::now();
    for (const auto& client : clients) {
        try {
            client->LogEvent(event);
            failing = false;
        } catch (const std::exception& error) {
            if (!failing.exchange(true))
                Orin::Core::OrinLog::LogWarning("analytics event " + event.name +
                                                " not delivered (nor those after it until one "
                                                "is): " +
                                                error.what());
        }
    }
}

void AnalyticsClients::Flush() {
    for (const auto& client : AnalyticsClientsNow()) {
        try {
            client->Flush();
        } catch (const std::exception& error) {
            Orin::Core::OrinLog::LogWarning(std::string("analytics events not flushed: ") +
                                            error.what());
        }
    }
}

void AnalyticsClients::FlushLater(Orin::Core::SaveWriter& writer) {
    std::vector<std::shared_ptr<IAnalyticsClient>> clients = AnalyticsClientsNow();
    if (clients.empty()) return;
    writer.Submit(
        "analytics",
        [clients = std::move(clients)] {
            std::string failures;
            for (const auto& client : clients) {
                try {
                    client->Flush();
                } catch (const std::exception& error) {
                    failures += (failures.empty() ? "" : "; ") + std::string(error.what());
                }
            }
            if (!failures.empty()) throw std::runtime_error(failures);
        },
        [](std::exception_ptr failure) {
            if (!failure) return;
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                Orin::Core::OrinLog::LogWarning(std::string("analytics events not flushed: ") +
                                                error.what());
            }
        });
}

}  // namespace Plume
