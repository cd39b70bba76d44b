#include "engine/UISafeArea.h"

#include <utility>

#include "engine/Screen.h"

SafeAreaRect UISafeArea::Get() {
    if (const Source& source = source_) return source();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UISafeArea::SetSource(Source source) {
    source_ = std::move(source);
}
