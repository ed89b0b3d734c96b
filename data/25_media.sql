-- Pictures, a video and teach texts for questions of the sample book's first chapter.
-- The files themselves are drawn at build time and lie in Pictures/ and Video/.

UPDATE Questions SET Video = 'rotation.avi',
  Teach = 'Earth turns once on its axis in about 24 hours. The half facing the Sun has day, the other half has night.'
  WHERE Chapter = 'The Earth in Space' AND QNUM = '2';

UPDATE Questions SET
  Teach = 'Earth travels once around the Sun in about 365 and a quarter days. Every four years the quarter days add up to the leap day, February the 29th.'
  WHERE Chapter = 'The Earth in Space' AND QNUM = '3';

UPDATE Questions SET Picture = 'orbit.jpg'
  WHERE Chapter = 'The Earth in Space' AND QNUM = '4';

UPDATE Questions SET Picture = 'seasons.jpg',
  Teach = 'Earth''s axis is tilted by about 23.5 degrees and points the same way all year.' || char(10) ||
          'Around 21 June the northern half of Earth leans toward the Sun: its days are longest and it has summer.'
  WHERE Chapter = 'The Earth in Space' AND QNUM = '9';
