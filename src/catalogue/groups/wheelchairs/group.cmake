# The medical-device group: its descriptor (core/), its windows' row (wheelchairs_group.cpp) and
# its word lists and code tables.
korvana_card_group(wheelchairs
  DESCRIPTOR WheelchairsDescriptor
  WINDOWS WheelchairsWindows
  LISTS WheelchairsListFiles lists/*.txt)
