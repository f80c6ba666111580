// Proof for the end-to-end tests that the program itself started: under
// Wine a run that fails to start and a run of the program that ends with an
// error and prints nothing look alike from outside.
#pragma once

namespace platform {

// When the environment variable TOLVEKNOAD_TEST_START_MARKER names a file,
// creates it (empty; an existing one is left as it is). Called first by
// every entry point. Nothing sets the variable outside the tests; a marker
// that cannot be made is passed over, since it changes nothing the program
// does.
void TouchStartMarker();

}  // namespace platform
