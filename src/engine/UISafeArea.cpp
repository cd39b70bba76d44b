#include "engine/UISafeArea.h"

#include <utility>

#include "engine/Screen.h"

SafeAreaRect UISafeArea::Get() {
    if (source_) return source_();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UISafeArea::SetSource(Source source) {
    source_ = std::move(source);
}
