#pragma once
// Trace lines on the browser console, each after a fixed prefix, so a test
// driving the page reads the same events a headless run writes to its file.
#include "engine/core/Trace.h"

#include <string>

namespace eng::web {

class ConsoleTraceSink : public TraceSink {
public:
    static constexpr const char* kPrefix = "pbtrace ";
    void write(const std::string& line) override;
};

}  // namespace eng::web
