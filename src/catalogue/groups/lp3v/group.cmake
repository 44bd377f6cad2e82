# The first-layer and children's clothing group: its descriptor (core/), its windows' row
# (lp3v_group.cpp) and its word lists and code tables.
korvana_card_group(lp3v
  DESCRIPTOR Lp3vDescriptor
  WINDOWS Lp3vWindows
  LISTS Lp3vListFiles lists/*.txt)
