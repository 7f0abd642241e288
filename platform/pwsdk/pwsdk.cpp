// The host SDK library; its parts live in the db*, ge*, ed*, rx* and ut* files.
