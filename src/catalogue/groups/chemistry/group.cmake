# The cosmetics and household chemistry group: its descriptor (core/), its windows' row
# (chemistry_group.cpp) and its word lists and code tables.
korvana_card_group(chemistry
  DESCRIPTOR ChemistryDescriptor
  WINDOWS ChemistryWindows
  LISTS ChemistryListFiles lists/*.txt)
