#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/input/Collider.h"
#include "engine/motion/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "game/levels/Chapter.h"
#include "theme/Order.h"

#include <string>

namespace quorvel {

/// One cell of the crossword. A tap shows what its words mean, or picks it for the bullseye.
class BoxComponent : public Component {
public:
    static constexpr int Layer = 11;

    /// The template of a tile, hidden.
    static BoxComponent& Build(SceneObject& object);

    BoxInfo BoxInfoData;
    int IndexInWord = 0;
    int IndexInWordCrossed = 0;
    bool IsWordCrossed = false;
    /// Its scale when fully grown.
    float ScaleItem = 1;
    bool HasButterFly = false;
    bool IsChoosedFireCracker = false;

    void Init(const std::string& letter);
    void SetText(const std::string& letter, const std::string& word);
    void SetBoxIsCrossed(bool isCross, const std::string& wordCross);
    const std::string& GetText() const { return text; }
    const std::string& GetWordBelongsTo() const { return wordBelongsTo; }
    const Sprite& GetImageTileBox() const { return SpriteBoxOpen; }
    Color colorTextHightLight() const { return textDisplay->Tint; }

    bool CharacterIsShown() const { return isCharacterIsShow; }
    /// Without `isShowTextBox` it counts as shown, but looks closed until its letter has flown in.
    void ShowCharacter(bool isShowTextBox = true);
    void HideCharacter();
    /// How every reveal ends: the letter shows, the star and the block are gone, and it can be tapped.
    void Open();

    bool IsStarred() const { return IsStarChar; }
    void Starred();
    void UnStarred();
    bool HasBlock() const { return hasBlock; }
    void EnableWEBlock();
    void SetWEBlockImage();
    void DisableBlock();

    /// Lit and lifted over the bullseye's veil.
    void HighLight();
    void UnHighLight();
    void HighLightLastWord();
    void SetLayerTutorial();
    /// Over the tutorial's veil.
    bool IsLifted() const { return isLifted; }
    /// Its tile, in the world.
    Rect Area() const;
    void ResetLayerTutorial();

    void Reset();
    /// Hidden, at rest and with nothing left of the last level. It ends every tween that has the tile as its id.
    void PutAway();
    void SetActiveBoxCollider(bool isActive);

    void ChangeBoxSprite(const Sprite& currentTile);
    void SetupColorTile();
    static Sprite GetSpriteBoxHide();

    void AnimationInitBox();
    void AnimationLastWord();
    void AnimationFadeOutBox();
    void ShowAnimationHint(Action callBack);
    /// The background swells to that scale and back.
    void Pop(float scale);

    void ShowDictionary() const;

private:
    /// The drawing orders that a lift for a lesson puts back.
    struct Layers {
        int text;
        int highLight;
        int background;
        int star;
    };

    void OnCreated() override;
    void OnStart() override;

    void OnTap();
    /// The collider goes with the background, so that a tile over a veil takes the tap.
    void SetBackgroundOrder(int order);
    void ShowFace(bool isOpen);
    Sequence Swell(SceneObject& part, Vec2 rest, float factor, float secondsOut, float secondsBack);

    Ref<Image> BGBox;
    Ref<Image> highLight;
    Ref<Image> star;
    Ref<Image> block;
    Ref<TextLabel> textDisplay;
    Ref<Collider> boxCollider2D;
    Ref<CanvasGroup> group;

    Sprite SpriteBoxOpen;
    std::string text;
    std::string wordBelongsTo;
    std::string wordBelongsToCrossed;
    bool isCharacterIsShow = false;
    bool IsStarChar = false;
    bool hasBlock = false;
    bool isHighLightLastWord = true;
    bool isTutorialBox = false;
    /// Over the veil, until the lesson puts it back.
    bool isLifted = false;

    // The drawing orders that its parts start with, and that an end of the highlight gives back.
    int layerTextDisplay = theme::Order::Tile + 2;
    int layerHighLight = theme::Order::Tile + 1;
    int layerBGBox = theme::Order::Tile;
    int layerStar = theme::Order::Tile + 2;
    int layerBlock = theme::Order::Tile + 2;
    Layers beforeLift{layerTextDisplay, layerHighLight, layerBGBox, layerStar};
};

/// The label of a tile at scale 1, and of whatever must look like one.
TextLabel& AddTileLetter(SceneObject& tile);

} // namespace quorvel
