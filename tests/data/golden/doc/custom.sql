# Vandrel VERSION
#
# Collection: Tom's <custom> things
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_collectibles'
#

DROP TABLE IF EXISTS `vr_collectibles`;

CREATE TABLE `vr_collectibles` (
  `VR_ID` int(11) unsigned NOT NULL auto_increment,
  `VR_INDEX_2` int(11) default NULL,
  `name` mediumtext default NULL,
  `NAME_2` mediumtext default NULL,
  `bought` date default NULL,
  `sold` date default NULL,
  `weight` double default NULL,
  `boxed` int(2) default NULL,
  `Year` int(11) default NULL,
  `Country` mediumtext default NULL,
  `Currency` mediumtext default NULL,
  `grade` mediumtext default NULL,
  `field_12` mediumtext default NULL,
  `where` mediumtext default NULL,
  `we``ird` mediumtext default NULL,
  `a_tag_that_is_much_longer_than_any_column_name_a_server_` mediumtext default NULL,
  `VR_INDEX` int(11) unsigned NOT NULL default '0',
  `VR_QUALITY` mediumtext default NULL,
  `VR_DONATOR` mediumtext default NULL,
  `VR_CREATED` date default NULL,
  `VR_INCOME` date default NULL,
  `VR_IS_PRICE` int(2) unsigned default '0',
  `VR_PRICE` double default '0',
  `VR_COMMENTS` mediumtext default NULL,
  PRIMARY KEY  (`VR_ID`),
  UNIQUE KEY `VR_ID` (`VR_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_collectibles'
#

INSERT INTO `vr_collectibles` (`VR_INDEX_2`,`name`,`NAME_2`,`bought`,`sold`,`weight`,`boxed`,`Year`,`Country`,`Currency`,`grade`,`field_12`,`where`,`we``ird`,`a_tag_that_is_much_longer_than_any_column_name_a_server_`,`VR_INDEX`,`VR_QUALITY`,`VR_DONATOR`,`VR_CREATED`,`VR_INCOME`,`VR_IS_PRICE`,`VR_PRICE`,`VR_COMMENTS`) VALUES(-5,"Tom & \"Jerry\"; it\'s <b>","Ελληνικά 😀","2001-01-15",NULL,3.250000,1,1999,"Peru","Sol","VF","Top \\ left","48.85, 2.35","line one\r\nline two","xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",7,"VF",NULL,"2020-01-31","2021-03-04",1,12.50,"{\\rtf1\\deftab708\\pard\\plain }");
INSERT INTO `vr_collectibles` (`VR_INDEX_2`,`name`,`NAME_2`,`bought`,`sold`,`weight`,`boxed`,`Year`,`Country`,`Currency`,`grade`,`field_12`,`where`,`we``ird`,`a_tag_that_is_much_longer_than_any_column_name_a_server_`,`VR_INDEX`,`VR_QUALITY`,`VR_DONATOR`,`VR_CREATED`,`VR_INCOME`,`VR_IS_PRICE`,`VR_PRICE`,`VR_COMMENTS`) VALUES(0,NULL,NULL,NULL,NULL,0.000000,0,0,NULL,NULL,NULL,NULL,NULL,NULL,NULL,8,NULL,NULL,NULL,NULL,0,0,"{\\rtf1\\deftab708\\pard\\plain }");
