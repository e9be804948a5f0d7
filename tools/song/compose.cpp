// The song composer: reads the score, arranges it into the record's notes, checks the
// figures the built-in song must show and writes the record as C++ source.
//
//   compose SCORE OUTPUT.cpp   fails, and writes nothing, when a figure does not hold
//   compose SCORE --report     prints the figures, to tune the score by
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "arranger.h"
#include "figures.h"
#include "record_source.h"
#include "score_parser.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

int Compose(const std::string& scorePath, const std::string& output) {
  const auto notes = song::Arrange(song::ParseScore(ReadFile(scorePath)));
  if (output == "--report") {
    std::cout << song::DescribeFigures(notes);
    return 0;
  }
  const auto failures = song::CheckFigures(notes);
  if (!failures.empty()) {
    std::cerr << scorePath << ": the score does not give the built-in song's figures:\n";
    for (const std::string& failure : failures) std::cerr << "  " << failure << "\n";
    std::cerr << song::DescribeFigures(notes);
    return 1;
  }
  WriteFile(output, song::RecordSource(song::EncodeRecord(notes), "BuiltInSong", "music/built_in_song.h"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: compose SCORE OUTPUT.cpp | compose SCORE --report\n";
    return 2;
  }
  try {
    return Compose(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
}
