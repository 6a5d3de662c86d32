#include <gtest/gtest.h>

#include <windows.h>

#include "win/CMemoryDc.h"
#include "win/CSelectGuard.h"

namespace {

// A screen-compatible DC of the test's own, deleted with the scope.
class ScratchDc {
public:
    ScratchDc() : dc_(::CreateCompatibleDC(nullptr)) {}
    ~ScratchDc() { ::DeleteDC(dc_); }
    ScratchDc(const ScratchDc&) = delete;
    ScratchDc& operator=(const ScratchDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

TEST(SelectGuard, PutsTheReplacedObjectBackAtTheEndOfItsScope)
{
    ScratchDc dc;
    ASSERT_NE(nullptr, dc.Get());
    const HGDIOBJ ownFont = ::GetCurrentObject(dc.Get(), OBJ_FONT);
    const HGDIOBJ ownPen = ::GetCurrentObject(dc.Get(), OBJ_PEN);
    const HGDIOBJ font = ::GetStockObject(ANSI_FIXED_FONT);
    const HGDIOBJ pen = ::GetStockObject(WHITE_PEN);
    ASSERT_NE(ownFont, font);
    ASSERT_NE(ownPen, pen);
    {
        const CSelectGuard outer(dc.Get(), font);
        EXPECT_EQ(font, ::GetCurrentObject(dc.Get(), OBJ_FONT));
        {
            const CSelectGuard inner(dc.Get(), pen);
            EXPECT_EQ(pen, ::GetCurrentObject(dc.Get(), OBJ_PEN));
            EXPECT_EQ(font, ::GetCurrentObject(dc.Get(), OBJ_FONT));
        }
        EXPECT_EQ(ownPen, ::GetCurrentObject(dc.Get(), OBJ_PEN));
    }
    EXPECT_EQ(ownFont, ::GetCurrentObject(dc.Get(), OBJ_FONT));
}

TEST(SelectGuard, ANullObjectLeavesTheDcsOwn)
{
    ScratchDc dc;
    const HGDIOBJ ownFont = ::GetCurrentObject(dc.Get(), OBJ_FONT);
    {
        const CSelectGuard none(dc.Get(), nullptr);
        EXPECT_EQ(ownFont, ::GetCurrentObject(dc.Get(), OBJ_FONT));
    }
    EXPECT_EQ(ownFont, ::GetCurrentObject(dc.Get(), OBJ_FONT));
}

SIZE SelectedBitmapSize(HDC dc)
{
    BITMAP bitmap = {};
    ::GetObjectW(::GetCurrentObject(dc, OBJ_BITMAP), sizeof(bitmap), &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

TEST(MemoryDc, HoldsABitmapOfTheAskedSize)
{
    CMemoryDc memory;
    ASSERT_TRUE(memory.Create(::GetDesktopWindow(), 37, 21));
    ASSERT_NE(nullptr, memory.Dc());
    const SIZE size = SelectedBitmapSize(memory.Dc());
    EXPECT_EQ(37, size.cx);
    EXPECT_EQ(21, size.cy);
    EXPECT_EQ(37, memory.Width());
    EXPECT_EQ(21, memory.Height());
    memory.Reset();
    EXPECT_EQ(nullptr, memory.Dc());
    EXPECT_EQ(0, memory.Width());
}

TEST(MemoryDc, AnEmptySizeMakesNoContext)
{
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {{"no width", 0, 10}, {"no height", 10, 0}, {"negative", -5, 10}};
    for (const Case& each : cases) {
        CMemoryDc memory;
        ASSERT_TRUE(memory.Create(::GetDesktopWindow(), 8, 8));
        EXPECT_FALSE(memory.Create(::GetDesktopWindow(), each.width, each.height)) << each.name;
        EXPECT_EQ(nullptr, memory.Dc()) << each.name;
    }
}

TEST(MemoryDc, ADesktopSizedContextIsMadeOnceAtTheDesktopsSize)
{
    RECT desktop = {};
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    CMemoryDc memory;
    ASSERT_TRUE(memory.EnsureDesktopSized(::GetDesktopWindow()));
    const HDC first = memory.Dc();
    const SIZE size = SelectedBitmapSize(first);
    EXPECT_EQ(desktop.right, size.cx);
    EXPECT_EQ(desktop.bottom, size.cy);
    ASSERT_TRUE(memory.EnsureDesktopSized(::GetDesktopWindow()));
    EXPECT_EQ(first, memory.Dc());
}

}  // namespace
