#pragma once

#include "engine/scene/SceneObject.h"

#include <iterator>

namespace quorvel::CustomUtils {

/// One walk over an object's children, by index: a child added on the way is visited, and a second walk goes on where
/// the first stopped.
class TransformChildsIterable {
public:
    struct Cursor {
        TransformChildsIterable& walk;

        SceneObject& operator*() const { return walk.parent->Child(walk.index); }
        void operator++() { ++walk.index; }
        bool operator==(std::default_sentinel_t) const { return walk.index >= walk.parent->ChildCount(); }
    };

    explicit TransformChildsIterable(SceneObject& parent) : parent(parent) {}

    Cursor begin()
    {
        ++index;
        return {*this};
    }
    std::default_sentinel_t end() const { return {}; }

private:
    Ref<SceneObject> parent;
    int index = -1;
};

} // namespace quorvel::CustomUtils
