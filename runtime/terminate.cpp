// Linked into each program (not into a library, so that it wins over the
// runtime's own). A program that ends through std::terminate simply aborts:
// libstdc++'s default handler would print the exception's demangled type to
// a console these programs do not have, and its demangler is a third of a
// statically linked exe.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
