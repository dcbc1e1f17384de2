// The bench summary: what a person wants to see after a run on the bench
// (gaugebench's example run): the panel windows, every placement with the
// texts it shows, where the aircraft is, what the nav receivers get, the
// flight log, the key events sent and the sounds played.
#pragma once

#include <cstdio>

namespace bench {

class Host;

void print_summary(Host& host, std::FILE* out);

}  // namespace bench
