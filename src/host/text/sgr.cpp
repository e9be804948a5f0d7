#include "host/text/sgr.h"

namespace host {
namespace {

void AppendParameter(std::string& params, std::string_view p) {
  if (!params.empty()) params += ';';
  params += p;
}

void AppendColour(std::string& params, const TerminalColour& colour, bool background) {
  if (!params.empty()) params += ';';
  AppendColourParameters(params, colour, background);
}

bool IsAnsi(const std::optional<TerminalColour>& colour, bool bright) {
  return colour && colour->kind == TerminalColour::Kind::kAnsi && (colour->index >= 8) == bright;
}

// The Linux console (and terminals like it) takes 90-97 as bold with the dark colour, and bold
// stays after the colour changes: a dark foreground after a bright one must end bold too, or it
// shows bright. Elsewhere 22 without bold changes nothing.
bool EndsBrightness(const Rendition& from, const CellStyle& to) {
  return !to.bold && from.foreground != to.foreground && IsAnsi(from.foreground, true) && IsAnsi(to.foreground, false);
}

// What IncrementalParameters finds nothing to change in.
bool AlreadyShows(const Rendition& from, const CellStyle& to, bool blank) {
  return from.underline == to.underline && from.background == to.background &&
         (blank || (from.bold == to.bold && from.blink == to.blink && from.foreground == to.foreground));
}

// Parameters that change only what differs, keeping the rest.
std::string IncrementalParameters(const Rendition& from, const CellStyle& to, bool blank) {
  std::string params;
  if (!blank && (from.bold != to.bold || EndsBrightness(from, to))) AppendParameter(params, to.bold ? "1" : "22");
  if (from.underline != to.underline) AppendParameter(params, to.underline ? "4" : "24");
  if (!blank && from.blink != to.blink) AppendParameter(params, to.blink ? "5" : "25");
  if (!blank && from.foreground != to.foreground) AppendColour(params, to.foreground, false);
  if (from.background != to.background) AppendColour(params, to.background, true);
  return params;
}

// Parameters that reset everything first and then set what is needed.
std::string ResetParameters(const CellStyle& to, bool blank) {
  std::string params = "0";
  if (!blank && to.bold) AppendParameter(params, "1");
  if (to.underline) AppendParameter(params, "4");
  if (!blank && to.blink) AppendParameter(params, "5");
  if (!blank) AppendColour(params, to.foreground, false);
  AppendColour(params, to.background, true);
  return params;
}

Rendition AfterIncremental(Rendition from, const CellStyle& to, bool blank) {
  from.underline = to.underline;
  from.background = to.background;
  if (!blank) {
    from.bold = to.bold;
    from.blink = to.blink;
    from.foreground = to.foreground;
  }
  return from;
}

// A reset leaves the default rendition, which the parameters then change as from any other.
Rendition AfterReset(const CellStyle& to, bool blank) { return AfterIncremental(Rendition{}, to, blank); }

}  // namespace

void AppendColourParameters(std::string& out, const TerminalColour& colour, bool background) {
  switch (colour.kind) {
    case TerminalColour::Kind::kAnsi: {
      const unsigned i = colour.index & 0x0Fu;
      const unsigned base = i < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
      out += std::to_string(base + (i & 7u));
      return;
    }
    case TerminalColour::Kind::kIndexed:
      out += background ? "48;5;" : "38;5;";
      out += std::to_string(colour.index);
      return;
    case TerminalColour::Kind::kDirect:
      out += background ? "48;2;" : "38;2;";
      out += std::to_string(colour.rgb.r);
      out += ';';
      out += std::to_string(colour.rgb.g);
      out += ';';
      out += std::to_string(colour.rgb.b);
      return;
  }
}

void AppendRenditionChange(std::string& out, std::optional<Rendition>& rendition, const CellStyle& target, bool blank) {
  // Most cells take the rendition of the cell before: tell that without building parameters.
  if (rendition && AlreadyShows(*rendition, target, blank)) return;
  std::string params = ResetParameters(target, blank);
  Rendition after = AfterReset(target, blank);
  if (rendition) {
    std::string incremental = IncrementalParameters(*rendition, target, blank);
    if (incremental.empty()) return;
    if (incremental.size() <= params.size()) {
      params = std::move(incremental);
      after = AfterIncremental(*rendition, target, blank);
    }
  }
  out += "\x1b[";
  out += params;
  out += 'm';
  rendition = after;
}

}  // namespace host
