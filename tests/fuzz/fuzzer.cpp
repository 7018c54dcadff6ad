// shop_fuzz --target=NAME CORPUS [-OPTION...] fuzzes a target, after putting its seeds into that folder.
// shop_fuzz --target=NAME FILE... runs it on those inputs.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tests/fuzz/targets.h"

namespace {

const fuzz::Target* chosen = nullptr;

void write_seeds(const std::filesystem::path& corpus) {
    int number = 0;
    for (const std::string& seed : chosen->seeds()) {
        std::ofstream{corpus / ("seed-" + std::to_string(++number))} << seed;
    }
}

}  // namespace

// libFuzzer leaves options with two dashes to us.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    for (const fuzz::Target* target : fuzz::targets) {
        if (*count > 2 && (*arguments)[1] == "--target=" + std::string{target->name}) chosen = target;
    }
    if (!chosen) {
        std::cerr << "usage: shop_fuzz --target=NAME CORPUS|FILE [-OPTION...]\n";
        std::exit(EXIT_FAILURE);
    }
    if (const char* corpus = (*arguments)[2]; std::filesystem::is_directory(corpus)) write_seeds(corpus);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    chosen->run({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
