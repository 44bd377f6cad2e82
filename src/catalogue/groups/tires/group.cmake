# The tyres group: its descriptor (core/), its windows' row (tires_group.cpp)
# and its word lists and code tables.
korvana_card_group(tires
  DESCRIPTOR TiresDescriptor
  WINDOWS TiresWindows
  LISTS TiresListFiles lists/*.txt)
