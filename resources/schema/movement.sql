-- Movement library version: one row, no key.
CREATE TABLE tblSystem (
    Db_move_version INTEGER NOT NULL DEFAULT 0
);

-- One header row per library movement.
CREATE TABLE tblMovement (
    Movement_Key INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Winners TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Move_qual TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    No_of_tables INTEGER NOT NULL DEFAULT 0,
    No_of_rounds INTEGER NOT NULL DEFAULT 0,
    No_of_sets INTEGER NOT NULL DEFAULT 0,
    Boards_per_set INTEGER NOT NULL DEFAULT 0,
    Skip_round INTEGER NOT NULL DEFAULT 0,
    Supplied INTEGER NOT NULL DEFAULT 0,
    Full_descr TEXT COLLATE NOCASE NOT NULL DEFAULT ''
);

-- Table-by-round positions of each movement: pairs and board set.
CREATE TABLE tblMoveMatrix (
    Movement_Key INTEGER NOT NULL DEFAULT 0,
    Table_no INTEGER NOT NULL DEFAULT 0,
    Round_no INTEGER NOT NULL DEFAULT 0,
    Set_no INTEGER NOT NULL DEFAULT 0,
    Pair_NS INTEGER NOT NULL DEFAULT 0,
    Pair_EW INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX idx_tblMoveMatrix_Movement ON tblMoveMatrix (Movement_Key, Round_no, Table_no);

INSERT INTO tblSystem (Db_move_version) VALUES (18);
