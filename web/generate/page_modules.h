#pragma once
// The page's modules that are made from the core's own declarations and
// tables at build time (web/generate/main.cpp writes them), so that the page
// never keeps a copy of them by hand.

#include <string>

namespace zelva::web::generate {

// core_boundary.js: the binding's functions with their cwrap signatures
// (web/binding.h), the status a function that can fail returns, and the
// layouts of the records the binding writes (web/page_records.h).
std::string boundary_module();

// reading_tables.js: what each byte of a command file is to the reading,
// for the editor's colours (web/page/reading_pieces.js): taken from the
// tables the normalization and the reading are made of, and what they
// leave to code (which letters select a command and how many numbers it
// reads, which byte ends the input) found by running the core on a file of
// each byte, written into `scratch_folder` and removed.
std::string reading_module(const std::string& scratch_folder);

}  // namespace zelva::web::generate
