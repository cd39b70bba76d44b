// A scene owns its objects. Objects created while the scene is being built (Build) are awoken
// together when the build ends, in creation order, so the assembly can wire references first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;
class GameObject;
class CloneMap;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }

    GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Deep copy of an object, its children and components; awoken when complete.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    void Build(const std::function<void(Scene&)>& builder);
    bool Building() const { return building_ > 0; }

    GameObject* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Engine;

    GameObject& CopyInto(const GameObject& original, GameObject* parent, CloneMap& map,
                         std::vector<GameObject*>& created);
    void AwakeObjects(const std::vector<GameObject*>& objects);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    int building_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
};
