#pragma once

namespace engine {

// What a component says about the size its rectangle wants; a negative value says nothing.
// Among the sources on one object the highest priority that says something wins.
class LayoutElementSizes {
public:
    virtual ~LayoutElementSizes() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
    virtual bool ignoreLayout() const { return false; }
};

}  // namespace engine
