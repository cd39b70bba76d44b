#include "engine/Screen.h"

#include "engine/Engine.h"

int Screen::width() {
    return Engine::Running().Platform().ScreenWidth();
}
int Screen::height() {
    return Engine::Running().Platform().ScreenHeight();
}
int Screen::sleepTimeout() {
    return Engine::Running().SleepTimeout();
}
void Screen::SetSleepTimeout(int timeout) {
    Engine::Running().SetSleepTimeout(timeout);
}
