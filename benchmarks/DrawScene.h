#pragma once

#include "DataFolder.h"
#include "engine/Engine.h"
#include "engine/graphics/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

/// A 540x960 screen with 150 sprites and labels over a landscape.
class DrawScene {
public:
    DrawScene();
    ~DrawScene();

    /// Sets 30 of them moving.
    void StartMoving();
    void AddHiddenCopies(int count);
    Image& AddVeil();
    /// Twelve rays, 900 units from tip to tip, on one object.
    SceneObject& AddRays();

    void Step() { engine.Step(1.f / 60); }

private:
    std::filesystem::path dataDir = BenchmarkDataFolder("draw");
    Engine engine{{.dataDir = dataDir, .seed = 1}};

public:
    Renderer Drawer{540, 960, Footage::Moving};
    SceneObject& Root;
    Image& Landscape;
    SceneObject& Board;
};

} // namespace quorvel
