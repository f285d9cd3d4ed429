-- The smartphone system's player-name database; its indexes are made once it is filled.
CREATE TABLE PlayerNameDatabase (
    ID INTEGER NOT NULL DEFAULT 0,
    Name TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    strID TEXT COLLATE NOCASE NOT NULL DEFAULT ''
);
