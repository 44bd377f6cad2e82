# The protective-clothing group: its descriptor (core/), its windows' row
# (lp4v_group.cpp) and its word lists and code tables.
korvana_card_group(lp4v
  DESCRIPTOR Lp4vDescriptor
  WINDOWS Lp4vWindows
  LISTS Lp4vListFiles lists/*.txt)
