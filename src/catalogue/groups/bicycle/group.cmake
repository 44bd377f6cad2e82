# The bicycle group: its descriptor (core/), its windows' row (bicycle_group.cpp) and its word
# lists and code tables.
korvana_card_group(bicycle
  DESCRIPTOR BicycleDescriptor
  WINDOWS BicycleWindows
  LISTS BicycleListFiles lists/*.txt)
