#pragma once

struct EmbeddedFileSet;
// The dietary-supplement group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &BioListFiles();
