#!/bin/bash
# The include check on small trees: a clean one passes, and each kind of
# break is named and fails it.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/include-rules.sh
# shellcheck source=tests/check-cases.sh
source "$(dirname "$0")/check-cases.sh"

make_tree 'app/a.cc=#include "app/a.h"\n#include "operations/o.h"\n#include "console/c.h"\n' \
          'app/a.h=' 'operations/o.h=#include "skin/s.h"\n' 'skin/s.h=#include "platform/p.h"\n' \
          'console/c.h=#include "platform/p.h"\n' 'platform/p.h='
expect clean 0 ''

make_tree 'skin/s.cc=#include "operations/o.h"\n' 'operations/o.h='
expect upward 1 'skin/s.cc includes operations/o.h: operations is not below skin'

make_tree 'backup/b.cc=#include "skin/s.h"\n' 'skin/s.cc=#include "backup/b.h"\n' 'skin/s.h=' 'backup/b.h='
expect sideways 1 'skin/s.cc includes backup/b.h: backup is not below skin'

make_tree 'process/g.cc=#include "console/c.h"\n' 'console/c.h='
expect console 1 'process/g.cc includes console/c.h: the console is for the front ends only'

make_tree 'app/a.cc=#include "app/b.h"\n' 'app/a.h=' 'app/b.cc=#include "app/a.h"\n' 'app/b.h='
expect circle 1 'modules that include each other in a circle'

make_tree 'settings/s.cc=void f() { std::cout << 1; }\n'
expect output 1 'standard input or output used by a feature'

make_tree 'window/w.cc=#include "app/a.h"\n' 'app/a.h='
expect window_over_app 1 'window/w.cc includes app/a.h: one front end includes the other'

make_tree 'app/a.cc=#include "window/w.h"\n' 'window/w.h='
expect app_over_window 1 'app/a.cc includes window/w.h: one front end includes the other'

make_tree 'entry/e.cc=#include "app/a.h"\n#include "window/w.h"\n' 'app/a.h=' 'window/w.h='
expect entry_over_both 0 ''

make_tree 'operations/o.cc=#include "app/a.h"\n' 'app/a.h='
expect drivers_under_front_ends 1 'operations/o.cc includes app/a.h: app is not below operations'

make_tree 'misc/m.h='
expect unknown_room 1 'a room without a floor: misc'

finish "include check"
