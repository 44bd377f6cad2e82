# The natural-fur group: its descriptor (core/), its windows' row (furslp_group.cpp) and its
# word lists and code tables.
korvana_card_group(furslp
  DESCRIPTOR FurslpDescriptor
  WINDOWS FurslpWindows
  LISTS FurslpListFiles lists/*.txt)
