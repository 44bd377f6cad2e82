# The dietary-supplement group: its descriptor (core/), its windows' row (bio_group.cpp) and
# its word lists and code tables.
korvana_card_group(bio
  DESCRIPTOR BioDescriptor
  WINDOWS BioWindows
  LISTS BioListFiles lists/*.txt)
