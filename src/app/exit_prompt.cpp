#include "app/exit_prompt.h"

#include "app/app_state.h"
#include "base/text.h"
#include "ui/boxes/prompt_box.h"

namespace {
constexpr uint8_t kLineWidth = 40;
constexpr uint8_t kExitCode = 9, kCancelCode = 10;
}  // namespace

void ExitPrompt() {
  PromptBox box;
  box.Create(1, " Exit Numora Lite");
  box.AddLine("");
  box.AddLine(CenterText(" Are you sure you want to exit? ", kLineWidth, ' '));
  box.AddLine("");
  box.SetButton(1, "  Exit  ", 0, kExitCode);
  box.SetButton(2, " Cancel ", 0, kCancelCode);
  // Without a close box a click on the top line only moves the window.
  box.GetDialog().Window().SetCloseBox(false);
  if (box.Run() == kExitCode) QuitRequested = true;
  box.Destroy();
}
