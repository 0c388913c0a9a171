// layout_compiler INPUT OUTPUT: turns the text form of a stored layout into
// its binary component stream. Exits 1, with a message that names the file
// and line, for input it cannot turn.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "layout_parser.h"
#include "stream_writer.h"

namespace {

constexpr int kExitFailure = 1;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open for reading");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: layout_compiler INPUT.layout OUTPUT\n");
    return kExitFailure;
  }
  const std::filesystem::path input = argv[1];
  const std::filesystem::path output = argv[2];
  std::vector<std::uint8_t> stream;
  try {
    stream = WriteComponentStream(ParseLayout(ReadFile(input)));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", input.string().c_str(), error.what());
    return kExitFailure;
  }
  try {
    WriteFile(output, stream);
  } catch (const std::exception& error) {
    std::filesystem::remove(output);
    std::fprintf(stderr, "%s: %s\n", output.string().c_str(), error.what());
    return kExitFailure;
  }
  return 0;
}
