/*
 * Tracks whether module code is running; each mark restores the value it found, so marks nest.
 */
#include "bench/module_code.h"

namespace bench {

namespace {
bool module_code = false;
}  // namespace

bool in_module_code() { return module_code; }

CodeMark::CodeMark(bool in_module) : saved_(module_code) { module_code = in_module; }
CodeMark::~CodeMark() { module_code = saved_; }

}  // namespace bench
