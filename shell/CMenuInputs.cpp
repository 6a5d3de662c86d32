#include "shell/CMenuInputs.h"

#include <algorithm>
#include <cstring>

#include "core/CAccelTable.h"
#include "core/CSignTable.h"
#include "shell/CMenuLayout.h"
#include "shell/CPluginManager.h"
#include "shell/FrameMenus.h"

namespace {

bool SameAccel(const ACCEL& a, const ACCEL& b)
{
    return a.fVirt == b.fVirt && a.key == b.key && a.cmd == b.cmd;
}

}  // namespace

struct CMenuInputs::Inputs {
    CMenuLayout layout;
    HINSTANCE strings = nullptr;
    bool hasAccelerators = false;
    std::vector<ACCEL> accelerators;
    bool hasSignatures = false;
    wchar_t signatureTitles[CSignTable::kEntries][CSignTable::kTitleSize] = {};
    std::vector<std::wstring> recentFiles;
    bool hasPlugins = false;
    std::vector<std::wstring> pluginCaptions;
};

CMenuInputs::CMenuInputs() = default;
CMenuInputs::~CMenuInputs() = default;

bool CMenuInputs::Same(const CMenuLayout& layout, const MenuSources& sources) const
{
    if (!taken_) {
        return false;
    }
    const Inputs& taken = *taken_;
    if (sources.strings != taken.strings || (sources.accelerators != nullptr) != taken.hasAccelerators ||
        (sources.signatures != nullptr) != taken.hasSignatures || (sources.plugins != nullptr) != taken.hasPlugins) {
        return false;
    }
    if (std::memcmp(layout.titles, taken.layout.titles, sizeof(layout.titles)) != 0 ||
        std::memcmp(layout.captionIds, taken.layout.captionIds, sizeof(layout.captionIds)) != 0 ||
        std::memcmp(layout.commandIds, taken.layout.commandIds, sizeof(layout.commandIds)) != 0) {
        return false;
    }
    if (const CAccelTable* table = sources.accelerators) {
        const size_t count = static_cast<size_t>(std::max(table->count, 0));
        if (count != taken.accelerators.size() ||
            !std::equal(table->entries, table->entries + count, taken.accelerators.begin(), SameAccel)) {
            return false;
        }
    }
    if (sources.signatures &&
        std::memcmp(sources.signatures->titles, taken.signatureTitles, sizeof(taken.signatureTitles)) != 0) {
        return false;
    }
    if (sources.recentFiles.size() != taken.recentFiles.size()) {
        return false;
    }
    for (size_t k = 0; k < sources.recentFiles.size(); ++k) {
        const wchar_t* path = sources.recentFiles[k];
        if (taken.recentFiles[k] != (path ? path : L"")) {
            return false;
        }
    }
    if (const CPluginManager* plugins = sources.plugins) {
        if (plugins->entries.size() != taken.pluginCaptions.size()) {
            return false;
        }
        for (size_t k = 0; k < plugins->entries.size(); ++k) {
            if (taken.pluginCaptions[k] != plugins->entries[k].caption) {
                return false;
            }
        }
    }
    return true;
}

void CMenuInputs::Take(const CMenuLayout& layout, const MenuSources& sources)
{
    auto taken = std::make_unique<Inputs>();
    taken->layout = layout;
    taken->strings = sources.strings;
    taken->hasAccelerators = sources.accelerators != nullptr;
    if (const CAccelTable* table = sources.accelerators) {
        taken->accelerators.assign(table->entries, table->entries + std::max(table->count, 0));
    }
    taken->hasSignatures = sources.signatures != nullptr;
    if (sources.signatures) {
        std::memcpy(taken->signatureTitles, sources.signatures->titles, sizeof(taken->signatureTitles));
    }
    for (const wchar_t* path : sources.recentFiles) {
        taken->recentFiles.emplace_back(path ? path : L"");
    }
    taken->hasPlugins = sources.plugins != nullptr;
    if (const CPluginManager* plugins = sources.plugins) {
        for (const CPluginEntry& entry : plugins->entries) {
            taken->pluginCaptions.emplace_back(entry.caption);
        }
    }
    taken_ = std::move(taken);
}

void CMenuInputs::Forget()
{
    taken_.reset();
}
