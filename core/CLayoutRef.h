#pragma once

class CEditDoc;
class CDocFormat;

// The document and the format its lines are laid out with: the first argument of every
// layout operation. Each document holds one that refers to itself and its own format.
struct CLayoutRef {
    CEditDoc* doc = nullptr;
    CDocFormat* format = nullptr;
};
