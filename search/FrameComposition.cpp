#include "search/FrameComposition.h"

#include <windows.h>
#include <imm.h>

#include "core/CSystemCalls.h"
#include "shell/CFrameWnd.h"

void FinishFrameComposition(CFrameWnd* frame)
{
    if (!frame || frame->imeComposing == 0) {
        return;
    }
    frame->imeComposing = 0;
    HIMC context = ::ImmGetContext(frame->hWnd);
    if (!context) {
        // No input context: there is no composition left to finish.
        return;
    }
    const BOOL done = ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ::ImmReleaseContext(frame->hWnd, context);
    if (!done) {
        CSystemCalls::Get().MessageBoxW(nullptr, L"エラー：ActionKeyでエラーが発生しました", L"タルベルエディタ",
                                        MB_OK);
    }
}
