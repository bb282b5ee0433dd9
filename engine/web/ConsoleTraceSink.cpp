#include "engine/web/ConsoleTraceSink.h"

#include <emscripten.h>

namespace eng::web {

void ConsoleTraceSink::write(const std::string& line) {
    // Straight to console.log: stdout would hold a line back until its buffer fills.
    EM_ASM({ console.log(UTF8ToString($0) + UTF8ToString($1)); }, kPrefix, line.c_str());
}

}  // namespace eng::web
