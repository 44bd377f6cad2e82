# The laptops-and-smartphones group: its descriptor (core/), its windows' row (gadgets_group.cpp)
# and its word lists and code tables.
korvana_card_group(gadgets
  DESCRIPTOR GadgetsDescriptor
  WINDOWS GadgetsWindows
  LISTS GadgetsListFiles lists/*.txt)
