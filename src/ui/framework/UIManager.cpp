/*
 * Makes views from their registered templates, puts them on their layer and opens or closes them.
 * OpenUI stores a requested layer in the registry, then either places and opens the view it finds
 * in dictUIView or goes through OpenFirstTime, which calls Make. Place reads the layer back from
 * the registry, so the layer has to be set before it.
 */
#include "ui/framework/UIManager.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "ui/framework/ViewRegistry.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr std::array ListUIActiveFirstTime{UIType::MainMenuBtnHelper, UIType::CoinDisplayState};

} // namespace

void UIManager::OnRegistered()
{
    // Comes first, since making and placing a view both need the canvases.
    CanvasManagerIns.emplace(Object());

    // All are made before any is shown, since a view may look for the others as soon as it is created.
    for (const auto& [type, asset] : RegisteredViews()) {
        if (InfoOf(type).Held == HeldAs::SceneView)
            Make(type, asset);
    }
    for (const auto& [type, asset] : RegisteredViews()) {
        // Only views made by the loop above exist by now, so startsShown belongs on scene views
        // alone.
        if (asset.Options.startsShown)
            Existing(type)->Object().SetActive(true);
    }
    for (const UIType type : ListUIActiveFirstTime)
        OpenUI(type, {}, UILayer::Undefine, {});
}

void UIManager::OpenUI(UIType uiType, const UIData& uiData, UILayer uiLayer, const Action& callBackLoaded)
{
    // This check also guards the `at` below, which would throw for an unknown type.
    if (!RegisteredViews().contains(uiType))
        return Log::Warning(fmt::format("No view is registered for {}.", InfoOf(uiType).Name));
    if (uiLayer != UILayer::Undefine)
        SetLayer(uiType, uiLayer);

    const UIAssetInit& asset = RegisteredViews().at(uiType);
    const auto view = Existing(uiType);
    if (!view)
        return OpenFirstTime(uiType, asset, uiData, callBackLoaded);
    // Done on every open, so that a changed layer takes effect and the view comes to the front.
    Place(*view, asset);
    view->OpenView(uiData);
    Run(callBackLoaded);
}

void UIManager::OpenFirstTime(UIType uiType, const UIAssetInit& asset, const UIData& uiData,
                              const Action& callBackLoaded)
{
    // Only a loading view that already exists is used, so this call takes the short path in OpenUI
    // and does not come back here.
    if (Existing(UIType::Loading))
        OpenUI(UIType::Loading, {}, UILayer::AlwaysOnTop, {});

    UIViewBase& view = Make(uiType, asset);
    // A view that fails to open is logged and reported, but the callback still runs and the
    // loading view still closes.
    try {
        view.OpenView(uiData);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Error: {}", error.what()));
        Faults::ReportCurrent();
    }
    Run(callBackLoaded);
    CloseUI(UIType::Loading, false);
}

void UIManager::CloseUI(UIType uiType, bool isDestroy)
{
    const auto view = Existing(uiType);
    if (!view)
        return;
    // Forgotten before it closes, so that a lookup during CloseView no longer finds it and a new
    // open makes a fresh view.
    if (isDestroy)
        dictUIView.erase(uiType);
    view->CloseView(isDestroy);
}

Ref<UIViewBase> UIManager::GetUI(UIType uiType, bool openUI)
{
    if (openUI && !Existing(uiType))
        OpenUI(uiType, {}, UILayer::Undefine, {});
    // Looked up again, since the open may have made it; still null for a type that is not
    // registered.
    return Existing(uiType);
}

bool UIManager::IsUIOpening(UIType uiType) const
{
    const auto view = Existing(uiType);
    return view && view->Object().IsActive();
}

UILayer UIManager::GetUILayer(UIType uiType) const
{
    const auto found = RegisteredViews().find(uiType);
    return found == RegisteredViews().end() ? UILayer::Undefine : found->second.Layer;
}

void UIManager::SetLayer(UIType uiType, UILayer layer)
{
    if (const auto found = RegisteredViews().find(uiType); found != RegisteredViews().end())
        found->second.Layer = layer;
}

Ref<UIViewBase> UIManager::Existing(UIType uiType) const
{
    const auto found = dictUIView.find(uiType);
    return found == dictUIView.end() ? nullptr : found->second;
}

UIViewBase& UIManager::Make(UIType uiType, const UIAssetInit& asset)
{
    SceneObject& parent = asset.Layer == UILayer::WorldSpace ? Scene::Root() : Canvases().CanvasOf(asset.Layer);
    UIViewBase& view = parent.Instantiate(std::string(InfoOf(uiType).Name), [&](SceneObject& object) -> UIViewBase& {
        // Hidden while it is built, so that it does not appear half made. Place needs the Canvas
        // added here.
        object.Fill().SetActive(false).Add<Canvas>();
        UIViewBase& made = asset.ViewTemplate(object);
        made.Build();
        return made;
    });
    Place(view, asset);
    // Recorded only after Build, so a view cannot find itself through the manager while it is
    // being built.
    dictUIView[uiType] = view;
    return view;
}

void UIManager::Place(UIViewBase& view, const UIAssetInit& asset) const
{
    Canvases().SetCanvas(view.Object(), asset.Layer);
    // A view's own order wins over that of its layer.
    view.Object().Get<Canvas>()->SortingOrder = asset.Options.order.value_or(CanvasManager::ViewOrder(asset.Layer));
}

} // namespace quorvel
