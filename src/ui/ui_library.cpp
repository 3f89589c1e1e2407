// Anchor of the windows library.
