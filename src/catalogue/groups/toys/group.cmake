# The toys group: its descriptor (core/), its windows' row (toys_group.cpp) and its word lists
# and code tables.
korvana_card_group(toys
  DESCRIPTOR ToysDescriptor
  WINDOWS ToysWindows
  LISTS ToysListFiles lists/*.txt)
