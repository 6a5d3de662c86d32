#pragma once

#include "print/CPrint.h"

// The preview renderer of the whole text: the printer's page converted to screen pixels and
// drawn at a zoom.
class CPrintScrn : public CPrint {
public:
    int GetLineCount() override;
    int PrintPage(int page, int draw) override;
    void PrintLineNumbers(int page, int draw) override;
    // Divides the page geometry by the scale: printer pixels become screen pixels at 100 %.
    void ScaleMargins() override;
    // The zoomed metrics and geometry from the format's and the page's values.
    void ScaleMetrics() override;

    float zoom = 1.0f;
    int zoomedPhysicalWidth = 0;
    int zoomedPhysicalHeight = 0;
    int zoomedPrintableWidth = 0;
    int zoomedPrintableHeight = 0;
    int zoomedLeft = 0;
    int zoomedTop = 0;
    int zoomedHeaderX = 0;
    int zoomedHeaderY = 0;
    float zoomedCharWidth = 0.0f;
    float zoomedCharHeight = 0.0f;
    float zoomedLineSpacing = 0.0f;

protected:
    Grid PageGrid() const override;
    float FontHeight() const override { return zoomedCharHeight; }
};
