#pragma once

#include "print/CPrintScrn.h"

// The preview renderer of the selection.
class CPrintScrnSel : public CPrintScrn {
protected:
    Scope PrintScope() const override { return Scope::kSelection; }
};
