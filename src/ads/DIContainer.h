// A small dependency-injection container: one instance per bound type, given, made at once when
// the container is built, or made on first use.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class DIContainer {
public:
    template <typename T>
    using Factory = std::function<std::shared_ptr<T>(DIContainer&)>;

    enum class Creation { OnFirstUse, WhenBuilt };

    DIContainer() = default;
    DIContainer(const DIContainer&) = delete;
    DIContainer& operator=(const DIContainer&) = delete;
    // Instances go in the reverse order of their arrival, so nothing outlives what it uses.
    ~DIContainer() {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) bindings_[*it].instance.reset();
    }

    template <typename T>
    void BindInstance(std::shared_ptr<T> instance) {
        Binding& binding = NewBinding<T>();
        binding.instance = std::move(instance);
        order_.push_back(std::type_index(typeid(T)));
    }

    template <typename T>
    void BindSingle(Factory<T> factory, Creation creation) {
        Binding& binding = NewBinding<T>();
        binding.factory = [factory = std::move(factory)](DIContainer& c) -> std::shared_ptr<void> {
            return factory(c);
        };
        if (creation == Creation::WhenBuilt) eager_.push_back(std::type_index(typeid(T)));
    }

    template <typename T>
    bool HasBinding() const {
        return bindings_.contains(std::type_index(typeid(T)));
    }

    // The one instance of T; throws when T is not bound or its making needs itself.
    template <typename T>
    T& Resolve() {
        return *static_cast<T*>(ResolveRaw(std::type_index(typeid(T))).get());
    }
    template <typename T>
    std::shared_ptr<T> ResolveShared() {
        return std::static_pointer_cast<T>(ResolveRaw(std::type_index(typeid(T))));
    }

    // Makes every single bound for creation when built, in binding order.
    void Build() {
        for (const std::type_index& type : eager_) ResolveRaw(type);
    }

private:
    struct Binding {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>(DIContainer&)> factory;
        bool making = false;
    };

    template <typename T>
    Binding& NewBinding() {
        auto [it, added] = bindings_.try_emplace(std::type_index(typeid(T)));
        if (!added) throw std::logic_error(std::string("type bound twice: ") + typeid(T).name());
        return it->second;
    }

    std::shared_ptr<void> ResolveRaw(std::type_index type) {
        auto it = bindings_.find(type);
        if (it == bindings_.end())
            throw std::logic_error(std::string("no binding for ") + type.name());
        Binding& binding = it->second;
        if (!binding.instance) {
            if (binding.making)
                throw std::logic_error(std::string("binding needs itself: ") + type.name());
            binding.making = true;
            std::shared_ptr<void> made = binding.factory(*this);
            binding.making = false;
            binding.instance = std::move(made);
            order_.push_back(type);
        }
        return binding.instance;
    }

    // unordered_map keeps references to its values stable across inserts.
    std::unordered_map<std::type_index, Binding> bindings_;
    std::vector<std::type_index> eager_;
    std::vector<std::type_index> order_;
};
