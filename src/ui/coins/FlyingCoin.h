#pragma once

#include "utils/singletons/Singleton.h"

#include <vector>

namespace quorvel {

enum class FlyingCoinType { StraightFly, CurveFly };

/// One way of showing coins being collected.
class ICollectCoin : public Component {
public:
    virtual bool IsAvailable() const { return isAvailable; }
    virtual void PlayAnim(SceneObject& target, int amount) = 0;
    virtual void SetScale(float scale) { Object().SetLocalScale(scale); }

protected:
    bool isAvailable = true;
};

/// Hands a collection to the first free collector of its type, while copies of the reward's pictures fade out.
class FlyingCoin : public SingletonSingle<FlyingCoin> {
public:
    /// Does nothing when every collector of that type is busy.
    void PlayAnim(SceneObject& target, float scale, int amount, FlyingCoinType type,
                  const std::vector<Ref<SceneObject>>& cloneObjects = {});
    bool AnimationDone() const;

    std::vector<Ref<ICollectCoin>> CollectCoinsType1;
    std::vector<Ref<ICollectCoin>> CollectCoinsType2;
    float cloneFadeOutTime = 1;

private:
    Routine HoldCounter();
    void FadeCopiesOf(const std::vector<Ref<SceneObject>>& objects);

    Ref<SceneObject> copies;
};

} // namespace quorvel
