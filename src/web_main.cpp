// The program in a web page: the options from the page's address, the PC on the web host, and
// the end shown on the page.
#include <cstdint>
#include <optional>
#include <string>

#include "app/main_sequence.h"
#include "host/machine/real_machine.h"
#include "host/text/final_screen.h"
#include "host/vga/built_in_font.h"
#include "host/web/browser_page.h"
#include "host/web/page_options.h"
#include "host/web/web_host.h"
#include "pc/seam/run_program.h"

int main() {
  web::BrowserPage page;
  const std::optional<std::string> query = page.Query();
  web::PageOptions options = web::ParsePageQuery(query.value_or(""));
  if (!query) options.error = "The address is too long to be the page's options.";
  if (!options.error.empty()) {
    page.ShowAddressError(options.error);
    return 2;
  }
  page.WantSound(!options.mute);
  const pc::MachineConfig machine = host::RealMachine(options.mono, !options.noMouse, options.timeOfDayMs);
  web::WebHost host(page, host::kBuiltInFont, !options.noMouse, !options.mute);
  const pc::ProgramResult result = pc::RunProgram(host, machine, RunNumora);
  const std::string end = result.fatal ? host::LastLineOf(host.Output()) : "Numora Lite has ended.";
  host.TellEnd(end);
  page.ShowEnd(result.code, end);
  // The last screen stays as a PC leaves it, its cursor blinking, until the page goes.
  host.KeepShowing(INT64_MAX);
  return result.code;
}
