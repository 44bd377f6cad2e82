# The radio-electronics group: its descriptor (core/), its windows' row (radio_group.cpp) and
# its word lists and code tables.
korvana_card_group(radio
  DESCRIPTOR RadioDescriptor
  WINDOWS RadioWindows
  LISTS RadioListFiles lists/*.txt)
