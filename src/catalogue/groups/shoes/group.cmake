#The footwear group : its descriptor(core /), its windows' row (shoes_group.cpp)
#and its word lists and code tables.
korvana_card_group(shoes
  DESCRIPTOR ShoesDescriptor
  WINDOWS ShoesWindows
  LISTS ShoesListFiles lists/*.txt)
