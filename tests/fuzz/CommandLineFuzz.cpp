// The command line: the input's bytes split at each zero byte into the arguments.

#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"bogie-drift"};
  words.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) words.emplace_back();
    else words.back() += static_cast<char>(data[i]);
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string error;
  ParseCommandLine(static_cast<int>(words.size()), argv.data(), error);
  return 0;
}
