# The antiseptic group: its descriptor (core/), its windows' row (antiseptic_group.cpp) and
# its word lists and code tables.
korvana_card_group(antiseptic
  DESCRIPTOR AntisepticDescriptor
  WINDOWS AntisepticWindows
  LISTS AntisepticListFiles lists/*.txt)
