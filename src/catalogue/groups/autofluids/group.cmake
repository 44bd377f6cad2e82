# The automotive-fluids group: its descriptor (core/), its windows' row (autofluids_group.cpp)
# and its word lists and code tables.
korvana_card_group(autofluids
  DESCRIPTOR AutofluidsDescriptor
  WINDOWS AutofluidsWindows
  LISTS AutofluidsListFiles lists/*.txt)
