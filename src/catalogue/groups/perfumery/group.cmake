# The perfumery group: its descriptor (core/), its windows' row (perfumery_group.cpp) and
# its word lists and code tree.
korvana_card_group(perfumery
  DESCRIPTOR PerfumeryDescriptor
  WINDOWS PerfumeryWindows
  LISTS PerfumeryListFiles lists/*.txt)
