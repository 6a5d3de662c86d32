#pragma once

class CFrameWnd;

// A dialog that opens while the frame's input method is composing finishes the composition
// through the input method itself (its text goes into the document as a commit would) and
// clears the frame's composing flag. A key press sent through the system queue instead would
// reach whatever window has the focus by then. When the input method refuses,
// "エラー：ActionKeyでエラーが発生しました" is shown; the flag is cleared all the same.
void FinishFrameComposition(CFrameWnd* frame);
