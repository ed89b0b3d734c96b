-- The single Settings row. Colours are "#rrggbb" text; sizes are decimal text.
INSERT INTO Settings1 (ID, fontmain, fontbold, fontItal, fontColor, backcolor, balloon, skin,
                       Images, state, Call, Correct, Incorrect, Score, Count, Total, Chapter,
                       Date1, Time1, User, First)
VALUES ('1', 'System', '14', '10', '#000080', '#000000', '00:00', 'Marrowdene 2',
        '', 'Bypass Answer Button', '', '0', '0', '0', '0', '0', 'All',
        '', '', 'Brenner', 'Mira');
