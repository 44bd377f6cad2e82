# The clothing-and-linen group: its descriptor (core/), its windows' row (lp_group.cpp) and
# its word lists and code tables.
korvana_card_group(lp
  DESCRIPTOR LpDescriptor
  WINDOWS LpWindows
  LISTS LpListFiles lists/*.txt)
