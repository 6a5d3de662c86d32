#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CMenuLayout;
struct MenuSources;

// What a frame's menus were built from: the layout, the captions' string table, the key
// bindings, the signature titles, the recent files and the plug-in captions, as they were.
// Menus built again from the same inputs would be the same menus, so a frame keeps its own
// (and their check marks) while nothing they show has changed.
class CMenuInputs {
public:
    CMenuInputs();
    ~CMenuInputs();

    // Whether inputs were taken and equal these.
    bool Same(const CMenuLayout& layout, const MenuSources& sources) const;
    void Take(const CMenuLayout& layout, const MenuSources& sources);
    void Forget();

private:
    struct Inputs;
    std::unique_ptr<Inputs> taken_;
};
