// What the splash scene shows while it waits: the game's name and its mark, a tube of three
// colours, on the first theme's background.
#pragma once

class GameObject;
class Scene;

class SplashScreen {
public:
    // The name from data/texts.json, the colours from data/themes.json and data/palette.json.
    static GameObject& Build(Scene& scene);
};
