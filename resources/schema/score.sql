-- Program-wide state: one row, no key.
CREATE TABLE tblSystem (
    Db_version TEXT COLLATE NOCASE NOT NULL DEFAULT '0',
    Db_move_version INTEGER NOT NULL DEFAULT 0,
    Last_Club_key INTEGER NOT NULL DEFAULT 0,
    Date_compacted TEXT COLLATE NOCASE,
    Date_backed_up TEXT COLLATE NOCASE,
    Backup_reminder INTEGER NOT NULL DEFAULT 1,
    Bridgepad_db_no INTEGER NOT NULL DEFAULT 0,
    Active_wireless_db_no INTEGER NOT NULL DEFAULT 0,
    EBU_download TEXT COLLATE NOCASE,
    WBU_download TEXT COLLATE NOCASE,
    SBU_download TEXT COLLATE NOCASE,
    NZB_download TEXT COLLATE NOCASE,
    ABF_download TEXT COLLATE NOCASE
);

-- One row per club with every per-club setting.
CREATE TABLE tblClub (
    Club_key INTEGER PRIMARY KEY AUTOINCREMENT,
    Club_name TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Website_URL TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Website_pwd TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Contact_name TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Phone_no TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Contact_email TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Club_country INTEGER NOT NULL DEFAULT 0,
    Ecats_country TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Club_county INTEGER NOT NULL DEFAULT 0,
    CBAI_club_factor INTEGER NOT NULL DEFAULT 0,
    Display_events INTEGER NOT NULL DEFAULT 50,
    Colour_scheme INTEGER NOT NULL DEFAULT 2,
    ScCard_name_pref INTEGER NOT NULL DEFAULT 0,
    Hand_records INTEGER NOT NULL DEFAULT 0,
    Hand_diagrams INTEGER NOT NULL DEFAULT 0,
    Show_travellers INTEGER NOT NULL DEFAULT 1,
    Nick_sur INTEGER NOT NULL DEFAULT 1,
    Name_merge INTEGER NOT NULL DEFAULT 0,
    Club_folder TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Club_scoring INTEGER NOT NULL DEFAULT 0,
    Enable_bridgepads INTEGER NOT NULL DEFAULT 0,
    Enable_bridgemates INTEGER NOT NULL DEFAULT 0,
    Enable_smartphones INTEGER NOT NULL DEFAULT 0,
    BP_allow_parallel INTEGER NOT NULL DEFAULT 0,
    Enter_Results_Method INTEGER NOT NULL DEFAULT 1,
    Club_union_id TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    EBU_password TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Unit_cost REAL NOT NULL DEFAULT 43,
    Last_mp_scale INTEGER NOT NULL DEFAULT 1,
    Usebio_12 INTEGER NOT NULL DEFAULT 1,
    View_hand_records INTEGER NOT NULL DEFAULT 0,
    Enter_hand_records INTEGER NOT NULL DEFAULT 0,
    Play_hands INTEGER NOT NULL DEFAULT 0,
    Allow_validation INTEGER NOT NULL DEFAULT 0,
    NZB_ftphost TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NZB_ftpusername TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NZB_ftppassword TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Club_town TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Ecats_session TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Fullname_pref INTEGER NOT NULL DEFAULT 0,
    Front_picture INTEGER NOT NULL DEFAULT 0,
    New_website INTEGER NOT NULL DEFAULT 0
);

-- The clubs' registers of player names.
CREATE TABLE tblNames (
    Names_key INTEGER PRIMARY KEY AUTOINCREMENT,
    Club_key INTEGER NOT NULL DEFAULT 0,
    Firstname TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Surname TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Nickname TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    EBU_no TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Player_number INTEGER NOT NULL DEFAULT 0,
    Rank_code INTEGER NOT NULL DEFAULT 0,
    Rank TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Club_code TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Guest INTEGER NOT NULL DEFAULT 0,
    Post_code TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Handicap REAL NOT NULL DEFAULT -100,
    EBU_member INTEGER NOT NULL DEFAULT 0,
    Print_cert INTEGER NOT NULL DEFAULT 0,
    Anon_to_EBU INTEGER NOT NULL DEFAULT 0
);

-- Multi-session groupings of events, sections and sessions.
CREATE TABLE tblMSessions (
    Session_Key INTEGER PRIMARY KEY AUTOINCREMENT,
    Club_key INTEGER NOT NULL DEFAULT 0,
    Session_name TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Session_Date TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    P_Session_key INTEGER NOT NULL DEFAULT 0
);

-- Multi-section events: groups of pairs events scored together.
CREATE TABLE tblMSections (
    Section_Key INTEGER PRIMARY KEY AUTOINCREMENT,
    Club_key INTEGER NOT NULL DEFAULT 0,
    Section_Name TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Section_Date TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    P_Session_Key INTEGER NOT NULL DEFAULT 0
);

-- One row per event (and per section of a multi-section event).
CREATE TABLE tblEvent (
    Event_Key INTEGER PRIMARY KEY AUTOINCREMENT,
    Club_key INTEGER NOT NULL DEFAULT 0,
    Description TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Event_Date TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Event_qual TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Results_only INTEGER NOT NULL DEFAULT 0,
    League INTEGER NOT NULL DEFAULT 0,
    Scoring INTEGER NOT NULL DEFAULT 0,
    Scores_omitted INTEGER NOT NULL DEFAULT 0,
    Event_ivimps TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Event_ovimps TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Event_vpscale INTEGER NOT NULL DEFAULT 0,
    Winners TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    DblHow_2Div INTEGER NOT NULL DEFAULT 0,
    MP_scale INTEGER NOT NULL DEFAULT 0,
    MP_colour INTEGER NOT NULL DEFAULT 0,
    P2P_charge_rate INTEGER NOT NULL DEFAULT 0,
    NGS_event_exempt INTEGER NOT NULL DEFAULT 0,
    Restricted_event INTEGER NOT NULL DEFAULT 0,
    Master_factor REAL NOT NULL DEFAULT 0,
    MP_file_ser_no INTEGER NOT NULL DEFAULT 0,
    Use_wireless INTEGER NOT NULL DEFAULT 0,
    Show_contract INTEGER NOT NULL DEFAULT 0,
    Bridgepad_section_id INTEGER NOT NULL DEFAULT 0,
    Bridgepad_file_no INTEGER NOT NULL DEFAULT 0,
    Bridgepad_recdata_id INTEGER NOT NULL DEFAULT 0,
    Bridgemates_recdata_id INTEGER NOT NULL DEFAULT 0,
    Smartphones_recdata_id INTEGER NOT NULL DEFAULT 0,
    BwebEventID TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    BwebCsvXml INTEGER NOT NULL DEFAULT 0,
    Hand_records_file TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    View_hand_records INTEGER NOT NULL DEFAULT 0,
    Enter_hand_records INTEGER NOT NULL DEFAULT 0,
    Allow_validation INTEGER NOT NULL DEFAULT 0,
    Play_hands INTEGER NOT NULL DEFAULT 0,
    Event_handicapped INTEGER NOT NULL DEFAULT 0,
    Handicap_file TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Movement_defined INTEGER NOT NULL DEFAULT 0,
    Movement_Key INTEGER NOT NULL DEFAULT 0,
    Movement_type TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    No_of_tables INTEGER NOT NULL DEFAULT 0,
    No_of_boards INTEGER NOT NULL DEFAULT 0,
    No_of_rounds INTEGER NOT NULL DEFAULT 0,
    Boards_per_round INTEGER NOT NULL DEFAULT 0,
    Skip_ShareRelay TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Skip_relay_table INTEGER NOT NULL DEFAULT 0,
    First_set_table INTEGER NOT NULL DEFAULT 0,
    First_NS INTEGER NOT NULL DEFAULT 0,
    First_EW INTEGER NOT NULL DEFAULT 0,
    Arrow_switch TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Miss_rover_no INTEGER NOT NULL DEFAULT 0,
    Miss_rover_dir TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Miss_or_rover INTEGER NOT NULL DEFAULT 0,
    Boards_dealt_at_table INTEGER NOT NULL DEFAULT 0,
    Init_EW_move INTEGER NOT NULL DEFAULT 0,
    Aw_down INTEGER NOT NULL DEFAULT 0,
    Sorted_by TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Omit_last_zero INTEGER NOT NULL DEFAULT 0,
    Section_letter TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    P_Section_Key INTEGER NOT NULL DEFAULT 0,
    P_Session_Key INTEGER NOT NULL DEFAULT 0,
    Data_changed INTEGER NOT NULL DEFAULT 0,
    Finished_at TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Finished_steps TEXT COLLATE NOCASE NOT NULL DEFAULT ''
);

-- The pairs of a pairs event.
CREATE TABLE tblPlayers (
    Event_Key INTEGER NOT NULL DEFAULT 0,
    Pair_Number INTEGER NOT NULL DEFAULT 0,
    Pair_Direction TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Direction TEXT COLLATE NOCASE NOT NULL DEFAULT 'N',
    Table_no INTEGER NOT NULL DEFAULT 1,
    First1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Sur1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Nick1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    First2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Sur2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Nick2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Nam_Merge INTEGER NOT NULL DEFAULT 0,
    NGS_exempt1 INTEGER NOT NULL DEFAULT 0,
    NGS_exempt2 INTEGER NOT NULL DEFAULT 0,
    Boards_played INTEGER NOT NULL DEFAULT 0,
    Total_MPs REAL NOT NULL DEFAULT 0,
    Total_percent REAL NOT NULL DEFAULT 0,
    Master_points INTEGER NOT NULL DEFAULT 0,
    Green_points INTEGER NOT NULL DEFAULT 0
);

-- The teams of a teams event.
CREATE TABLE tblTeams (
    Event_key INTEGER NOT NULL DEFAULT 0,
    Team_no INTEGER NOT NULL DEFAULT 0,
    FirstNS1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    SurNS1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NickNS1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    FirstNS2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    SurNS2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NickNS2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    FirstEW1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    SurEW1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NickEW1 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    FirstEW2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    SurEW2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NickEW2 TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NGS_exempt1 INTEGER NOT NULL DEFAULT 0,
    NGS_exempt2 INTEGER NOT NULL DEFAULT 0,
    NGS_exempt3 INTEGER NOT NULL DEFAULT 0,
    NGS_exempt4 INTEGER NOT NULL DEFAULT 0,
    Nam_merge_NS INTEGER NOT NULL DEFAULT 0,
    Nam_merge_EW INTEGER NOT NULL DEFAULT 0,
    Total_vimps REAL NOT NULL DEFAULT 0,
    Boards_played INTEGER NOT NULL DEFAULT 0,
    Boards_played_NS INTEGER NOT NULL DEFAULT 0,
    Boards_played_EW INTEGER NOT NULL DEFAULT 0,
    Master_points INTEGER NOT NULL DEFAULT 0,
    Green_points INTEGER NOT NULL DEFAULT 0,
    Wins_draws REAL NOT NULL DEFAULT 0
);

-- One row per board played at one table in one round.
CREATE TABLE tblTravellers (
    Event_Key INTEGER NOT NULL DEFAULT 0,
    Board_no INTEGER NOT NULL DEFAULT 0,
    Round_no INTEGER NOT NULL DEFAULT 0,
    Table_no INTEGER NOT NULL DEFAULT 0,
    Pair_NS INTEGER NOT NULL DEFAULT 0,
    Pair_EW INTEGER NOT NULL DEFAULT 0,
    Contract TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Declarer TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Result_tricks INTEGER NOT NULL DEFAULT 0,
    Lead_card TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NS_score INTEGER NOT NULL DEFAULT -1,
    EW_score INTEGER NOT NULL DEFAULT -1,
    Average TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Fine_NS REAL NOT NULL DEFAULT 0,
    Fine_EW REAL NOT NULL DEFAULT 0,
    FMP_NS REAL NOT NULL DEFAULT 0,
    FMP_EW REAL NOT NULL DEFAULT 0
);

-- The rover pair's seat in each round of a pairs Mitchell.
CREATE TABLE tblRover (
    Event_key INTEGER NOT NULL DEFAULT 0,
    Round_no INTEGER NOT NULL DEFAULT 0,
    Table_no INTEGER NOT NULL DEFAULT 0,
    Direction TEXT COLLATE NOCASE NOT NULL DEFAULT ''
);

-- Team-against-team scores of a teams event; a missing score is NULL.
CREATE TABLE tblTeamScores (
    Event_key INTEGER NOT NULL DEFAULT 0,
    Team1_no INTEGER NOT NULL DEFAULT 0,
    Team2_no INTEGER NOT NULL DEFAULT 0,
    Team12_score INTEGER,
    Bds_per_match INTEGER NOT NULL DEFAULT 0
);

-- The matches of each round of a Swiss teams event.
CREATE TABLE tblSwissTeams (
    Event_key INTEGER NOT NULL DEFAULT 0,
    Team1_no INTEGER NOT NULL DEFAULT 0,
    Team2_no INTEGER NOT NULL DEFAULT 0,
    Team1_score INTEGER NOT NULL DEFAULT 0,
    Team2_score INTEGER NOT NULL DEFAULT 0,
    Wins_draws1 REAL NOT NULL DEFAULT 0,
    Wins_draws2 REAL NOT NULL DEFAULT 0,
    Round_no INTEGER NOT NULL DEFAULT 0
);

-- Every change to a stored result of an event after its session was finished: when, which
-- line, the line before and after, and where the change came from (typed, a table). A team
-- match score or a typed total names its entry and keeps its result before and after in words.
CREATE TABLE tblCorrections (
    Correction_key INTEGER PRIMARY KEY AUTOINCREMENT,
    Event_Key INTEGER NOT NULL DEFAULT 0,
    Changed_at TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Origin TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Board_no INTEGER NOT NULL DEFAULT 0,
    Table_no INTEGER NOT NULL DEFAULT 0,
    Round_no INTEGER NOT NULL DEFAULT 0,
    Pair_NS INTEGER NOT NULL DEFAULT 0,
    Pair_EW INTEGER NOT NULL DEFAULT 0,
    Entry TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Before_text TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    After_text TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Before_stored INTEGER NOT NULL DEFAULT 0,
    Before_contract TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Before_declarer TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Before_tricks INTEGER NOT NULL DEFAULT 0,
    Before_lead TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Before_NS_score INTEGER NOT NULL DEFAULT -1,
    Before_EW_score INTEGER NOT NULL DEFAULT -1,
    Before_average TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Before_fine_NS REAL NOT NULL DEFAULT 0,
    Before_fine_EW REAL NOT NULL DEFAULT 0,
    After_stored INTEGER NOT NULL DEFAULT 0,
    After_contract TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    After_declarer TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    After_tricks INTEGER NOT NULL DEFAULT 0,
    After_lead TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    After_NS_score INTEGER NOT NULL DEFAULT -1,
    After_EW_score INTEGER NOT NULL DEFAULT -1,
    After_average TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    After_fine_NS REAL NOT NULL DEFAULT 0,
    After_fine_EW REAL NOT NULL DEFAULT 0
);

-- The ranking of a finished event as its files were last sent, one row per pair or team, so that
-- sending them again can say what a correction changed.
CREATE TABLE tblSentRanking (
    Event_Key INTEGER NOT NULL DEFAULT 0,
    Entry TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Names TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Place TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Score REAL NOT NULL DEFAULT 0,
    Master_points INTEGER NOT NULL DEFAULT 0
);

DROP INDEX IF EXISTS idx_tblNames_Club;
CREATE INDEX IF NOT EXISTS idx_tblNames_List ON tblNames (Club_key, Surname, Firstname, Names_key, Nickname, EBU_no, Rank, Player_number, Guest);
CREATE INDEX idx_tblMSessions_Club ON tblMSessions (Club_key, P_Session_key);
CREATE INDEX idx_tblMSections_Club ON tblMSections (Club_key, P_Session_Key);
CREATE INDEX IF NOT EXISTS idx_tblMSections_Session ON tblMSections (P_Session_Key);
CREATE INDEX IF NOT EXISTS idx_tblMSessions_Session ON tblMSessions (P_Session_key);
CREATE INDEX IF NOT EXISTS idx_tblNames_Number ON tblNames (Club_key, Player_number);
CREATE INDEX IF NOT EXISTS idx_tblNames_EbuNo ON tblNames (Club_key, EBU_no);
CREATE INDEX idx_tblEvent_Club ON tblEvent (Club_key, P_Section_Key, P_Session_Key);
CREATE INDEX idx_tblEvent_Section ON tblEvent (P_Section_Key);
CREATE INDEX idx_tblEvent_Movement ON tblEvent (Movement_Key);
CREATE INDEX idx_tblPlayers_Event ON tblPlayers (Event_Key, Pair_Number);
CREATE INDEX idx_tblTeams_Event ON tblTeams (Event_key, Team_no);
CREATE INDEX idx_tblTravellers_Event ON tblTravellers (Event_Key, Board_no);
CREATE INDEX idx_tblRover_Event ON tblRover (Event_key, Round_no);
CREATE INDEX idx_tblTeamScores_Event ON tblTeamScores (Event_key, Team1_no, Team2_no);
CREATE INDEX idx_tblSwissTeams_Event ON tblSwissTeams (Event_key, Round_no, Team1_no);
CREATE INDEX idx_tblCorrections_Event ON tblCorrections (Event_Key, Correction_key);
CREATE INDEX idx_tblSentRanking_Event ON tblSentRanking (Event_Key);

INSERT INTO tblSystem (Db_version, Db_move_version, Last_Club_key, Backup_reminder) VALUES ('58', 0, 0, 1);
