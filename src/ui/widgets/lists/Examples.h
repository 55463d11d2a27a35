#pragma once

#include "ui/widgets/lists/ReuseScroller.h"

#include <string>

namespace quorvel {
class TextLabel;
}

// The least that a list needs, to start a new one from. No screen uses these.
namespace quorvel::ReuseScroller {

struct ExampleItem {
    std::string name;
};

class ExampleCell : public BaseCell<ExampleItem> {
public:
    /// Its template.
    static ExampleCell& Build(SceneObject& object);

    void UpdateContent(const ExampleItem& item) override;

    Ref<TextLabel> label;
};

/// Counts from 1 to 20.
class ExampleController : public BaseController<ExampleItem> {
protected:
    void OnStart() override;
};

struct ExampleTable {
    std::vector<ExampleItem> items;
};

class ExampleTableController : public BaseController<ExampleItem> {
public:
    ExampleTable table;

protected:
    void OnStart() override;
};

} // namespace quorvel::ReuseScroller
